#pragma once

// Registers the content components of the menus and sound: SoundManager, LevelKaydirmaSound,
// StartMenager and ShopPlaceholder.
void RegisterMetaComponents();

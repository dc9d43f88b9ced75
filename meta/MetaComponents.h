#pragma once

// Registers the content components of the menus and sound (SoundManager, LevelKaydirmaSound,
// StartMenager, ShopMenager, Satis) and the shop tables' content check, and installs the hooks through
// which adverts and payments reach the shop's coins; the account layer's registration comes first.
// Calling it again does nothing.
void RegisterMetaComponents();

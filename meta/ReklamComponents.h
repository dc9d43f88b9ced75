#pragma once

// Registers the game-side advert components (ReklamStart, ReklamMenager, ReklamMenagerLevel).
void RegisterReklamComponents();

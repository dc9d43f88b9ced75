#pragma once

// Registers every component type of the battle for content.
void RegisterBattleComponents();

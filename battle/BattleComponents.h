#pragma once

// Registers every component type of the battle for content, with one for each weapon and projectile kind
// the current content root defines, and, first, the meta layer's; called again after the root changed, it
// adds that root's kinds.
void RegisterBattleComponents();

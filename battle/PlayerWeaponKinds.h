/*
 * Gives each weapon kind of the player its own C++ type, with all behaviour inherited from
 * PlayerWeapon. A class adds nothing but its component name, which the base constructor passes on
 * together with Side::Player. The name is more than a label: PlayerWeapon::Update compares it with
 * "BenSilah0" to choose the weapon kind that also reads mouse clicks.
 */
#pragma once
#include "battle/PlayerWeapon.h"

// The player's weapon kinds by component name (values in WeaponKind.cpp).
class BenSilah0 final : public PlayerWeapon { public: BenSilah0() : PlayerWeapon("BenSilah0") {} };
// The text must match the type name in the prefab's first component, since the catalog takes the
// kind's name from there; renaming one side alone parts the two.
class BenSilahBumerang final : public PlayerWeapon { public: BenSilahBumerang() : PlayerWeapon("BenSilahBumerang") {} };
class BenSilahBuyukTop final : public PlayerWeapon { public: BenSilahBuyukTop() : PlayerWeapon("BenSilahBuyukTop") {} };
class BenSilahKristal final : public PlayerWeapon { public: BenSilahKristal() : PlayerWeapon("BenSilahKristal") {} };
class BenSilahLaser final : public PlayerWeapon { public: BenSilahLaser() : PlayerWeapon("BenSilahLaser") {} };
class BenSilahMayintopu final : public PlayerWeapon { public: BenSilahMayintopu() : PlayerWeapon("BenSilahMayintopu") {} };
class BenSilahMor final : public PlayerWeapon { public: BenSilahMor() : PlayerWeapon("BenSilahMor") {} };
class BenSilahYesiliksir final : public PlayerWeapon { public: BenSilahYesiliksir() : PlayerWeapon("BenSilahYesiliksir") {} };
class BenSilah_alevtopu final : public PlayerWeapon { public: BenSilah_alevtopu() : PlayerWeapon("BenSilah_alevtopu") {} };
class BenSilah_buz final : public PlayerWeapon { public: BenSilah_buz() : PlayerWeapon("BenSilah_buz") {} };
class BenSilah_elektrik final : public PlayerWeapon { public: BenSilah_elektrik() : PlayerWeapon("BenSilah_elektrik") {} };
class BenSilah_mavitop final : public PlayerWeapon { public: BenSilah_mavitop() : PlayerWeapon("BenSilah_mavitop") {} };
class BenSilah_roket final : public PlayerWeapon { public: BenSilah_roket() : PlayerWeapon("BenSilah_roket") {} };
class BenSilah_testere final : public PlayerWeapon { public: BenSilah_testere() : PlayerWeapon("BenSilah_testere") {} };

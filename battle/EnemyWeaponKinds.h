/*
 * Gives each enemy weapon kind a component type of its own, so that it can be attached and looked
 * up separately, while the behaviour stays in EnemyWeapon and the classes differ only in the name
 * they hand to its constructor.
 */
#pragma once
#include "battle/EnemyWeapon.h"

// The enemy's weapon kinds by component name (values in WeaponKind.cpp).
class Silah0 final : public EnemyWeapon { public: Silah0() : EnemyWeapon("Silah0") {} };
// The string is what reaches the base class, so renaming a class alone leaves its string behind;
// the two are spelled alike throughout this list and should be changed together.
class Silah6 final : public EnemyWeapon { public: Silah6() : EnemyWeapon("Silah6") {} };
class SilahAlevTopu final : public EnemyWeapon { public: SilahAlevTopu() : EnemyWeapon("SilahAlevTopu") {} };
class SilahBumerang final : public EnemyWeapon { public: SilahBumerang() : EnemyWeapon("SilahBumerang") {} };
class SilahBuyuktop final : public EnemyWeapon { public: SilahBuyuktop() : EnemyWeapon("SilahBuyuktop") {} };
class SilahBuz final : public EnemyWeapon { public: SilahBuz() : EnemyWeapon("SilahBuz") {} };
class SilahElektrik final : public EnemyWeapon { public: SilahElektrik() : EnemyWeapon("SilahElektrik") {} };
class SilahKristal final : public EnemyWeapon { public: SilahKristal() : EnemyWeapon("SilahKristal") {} };
class SilahLazer final : public EnemyWeapon { public: SilahLazer() : EnemyWeapon("SilahLazer") {} };
class SilahMaviTop final : public EnemyWeapon { public: SilahMaviTop() : EnemyWeapon("SilahMaviTop") {} };
class SilahMayintopu final : public EnemyWeapon { public: SilahMayintopu() : EnemyWeapon("SilahMayintopu") {} };
class SilahMor final : public EnemyWeapon { public: SilahMor() : EnemyWeapon("SilahMor") {} };
class SilahRoket final : public EnemyWeapon { public: SilahRoket() : EnemyWeapon("SilahRoket") {} };
class SilahTestere final : public EnemyWeapon { public: SilahTestere() : EnemyWeapon("SilahTestere") {} };
// The lower-case y belongs to the name, in the class as well as in the string.
class Silahyesiliksir final : public EnemyWeapon { public: Silahyesiliksir() : EnemyWeapon("Silahyesiliksir") {} };

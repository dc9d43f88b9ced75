/*
 * Turns the twenty-eight projectile names into separate C++ types that add no members or overrides
 * of their own. Each constructor hands its class name as text to Projectile, and that string is
 * all the types pass on; side, speed and effects do not go through here. Because they derive
 * publicly from Projectile, WeaponBase::Ates can set the target of any of them through the base
 * type. The names are spelled exactly as in ProjectileKind::All, so a new or renamed kind needs
 * the same spelling in both places.
 */
#pragma once
#include "battle/Projectile.h"

// The projectile kinds by component name; each is the shared Projectile with its kind's values
// (see ProjectileKind.cpp).
class BenMermi0 final : public Projectile { public: BenMermi0() : Projectile("BenMermi0") {} };
// The player names follow no single pattern: this one and BenMermi0 have no underscore, the twelve
// after them do. A name therefore can't be built from a rule and has to be copied letter for
// letter.
class BenMermiKristal final : public Projectile { public: BenMermiKristal() : Projectile("BenMermiKristal") {} };
class BenMermi_alevtopu final : public Projectile { public: BenMermi_alevtopu() : Projectile("BenMermi_alevtopu") {} };
class BenMermi_bumerang final : public Projectile { public: BenMermi_bumerang() : Projectile("BenMermi_bumerang") {} };
class BenMermi_buyuktop final : public Projectile { public: BenMermi_buyuktop() : Projectile("BenMermi_buyuktop") {} };
class BenMermi_buz final : public Projectile { public: BenMermi_buz() : Projectile("BenMermi_buz") {} };
class BenMermi_elektrik final : public Projectile { public: BenMermi_elektrik() : Projectile("BenMermi_elektrik") {} };
// Spelled with an s, while the enemy's DusmanMermiLazer has a z, so swapping the prefix does not
// lead from one side's name to the other's.
class BenMermi_laser final : public Projectile { public: BenMermi_laser() : Projectile("BenMermi_laser") {} };
class BenMermi_mavitop final : public Projectile { public: BenMermi_mavitop() : Projectile("BenMermi_mavitop") {} };
class BenMermi_mayintopu final : public Projectile { public: BenMermi_mayintopu() : Projectile("BenMermi_mayintopu") {} };
class BenMermi_mor final : public Projectile { public: BenMermi_mor() : Projectile("BenMermi_mor") {} };
class BenMermi_roket final : public Projectile { public: BenMermi_roket() : Projectile("BenMermi_roket") {} };
class BenMermi_testere final : public Projectile { public: BenMermi_testere() : Projectile("BenMermi_testere") {} };
class BenMermi_yesiliksir final : public Projectile { public: BenMermi_yesiliksir() : Projectile("BenMermi_yesiliksir") {} };
// The enemy's kinds start here; none has an underscore, and a word after the prefix begins with a
// capital.
class DusmanMermi0 final : public Projectile { public: DusmanMermi0() : Projectile("DusmanMermi0") {} };
class DusmanMermiAlevtopu final : public Projectile { public: DusmanMermiAlevtopu() : Projectile("DusmanMermiAlevtopu") {} };
class DusmanMermiBumerang final : public Projectile { public: DusmanMermiBumerang() : Projectile("DusmanMermiBumerang") {} };
class DusmanMermiBuyuktop final : public Projectile { public: DusmanMermiBuyuktop() : Projectile("DusmanMermiBuyuktop") {} };
class DusmanMermiBuz final : public Projectile { public: DusmanMermiBuz() : Projectile("DusmanMermiBuz") {} };
class DusmanMermiElektrik final : public Projectile { public: DusmanMermiElektrik() : Projectile("DusmanMermiElektrik") {} };
class DusmanMermiKristal final : public Projectile { public: DusmanMermiKristal() : Projectile("DusmanMermiKristal") {} };
class DusmanMermiLazer final : public Projectile { public: DusmanMermiLazer() : Projectile("DusmanMermiLazer") {} };
class DusmanMermiMavitop final : public Projectile { public: DusmanMermiMavitop() : Projectile("DusmanMermiMavitop") {} };
class DusmanMermiMayintopu final : public Projectile { public: DusmanMermiMayintopu() : Projectile("DusmanMermiMayintopu") {} };
class DusmanMermiMor final : public Projectile { public: DusmanMermiMor() : Projectile("DusmanMermiMor") {} };
class DusmanMermiRoket final : public Projectile { public: DusmanMermiRoket() : Projectile("DusmanMermiRoket") {} };
class DusmanMermiTestere final : public Projectile { public: DusmanMermiTestere() : Projectile("DusmanMermiTestere") {} };
class DusmanMermiYesiliksir final : public Projectile { public: DusmanMermiYesiliksir() : Projectile("DusmanMermiYesiliksir") {} };

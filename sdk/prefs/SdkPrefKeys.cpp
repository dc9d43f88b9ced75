/*
 * Registers the key prefixes of the advert filters and placements as families, because the rest of
 * each key is known only at run time.
 */
#include "sdk/prefs/SdkPrefKeys.h"

#include "engine/platform/PrefKeyRegistry.h"
#include "sdk/ad/AdFilterCount.h"
#include "sdk/ad/AdFilterFirstNoShow.h"
#include "sdk/ad/AdFilterTime.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk {

void SdkPrefKeys::Register() {
    engine::PrefKeyRegistry::RegisterFamilies({ad::AdFilterCount::Prefix, ad::AdFilterFirstNoShow::Prefix,
                                               ad::AdFilterTime::Prefix, ad::position::AdPosition::Prefix});
}

}  // namespace sdk

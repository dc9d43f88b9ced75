/*
 * Turns a numeric result code into a readable name by using the code as an index into a fixed
 * table. Codes outside the table come back as their decimal digits, so the caller gets a non-empty
 * text for every value.
 */
#include "account/ui/ResultCode.h"

#include <array>

namespace UserLogin {

std::string ResultCodeName(int32_t code) {
    // The position is the code: entry 0 is "Ok", entry 6 is "NetworkError" and entry 43, the last,
    // is "NotEnoughLastOrder". A name inserted in the middle would shift the meaning of all codes
    // after it, so a new one belongs at the end, together with a larger array size. Too many names
    // for the size do not compile, but too few do: the remaining entries would be null pointers,
    // and building a std::string from one is undefined behaviour.
    static constexpr std::array<const char*, 44> kNames = {"Ok",
                                                           "Error",
                                                           "Invalid",
                                                           "NotEnoughGold",
                                                           "NotEnoughCash",
                                                           "NotEnoughAmazonCard",
                                                           "NetworkError",
                                                           "UnderReview",
                                                           "NotEnough",
                                                           "NotEnoughWzDiamond",
                                                           "NotEnoughRedeemTask",
                                                           "NotEnoughTask1",
                                                           "NotEnoughTask2",
                                                           "NotEnoughPrefix",
                                                           "NotEnoughAd",
                                                           "NotEnoughDay",
                                                           "NotEnoughLevel",
                                                           "RedeemIsActivating",
                                                           "RedeemIsVerifying",
                                                           "RedeemIsProcessing",
                                                           "RedeemIsFinish",
                                                           "RedeemIsFailure",
                                                           "RedeemIsSubmitting",
                                                           "NotEnough777",
                                                           "TodayUsedUp",
                                                           "NotEnoughAbc",
                                                           "InCooldown",
                                                           "NotEnoughAnimal",
                                                           "NotEnoughBundleDollar",
                                                           "NotEnoughChip",
                                                           "RedeemIsNotAmazon",
                                                           "TargetNotReached",
                                                           "PleaseCheckTheFormat",
                                                           "ContinueTomorrowTps",
                                                           "WaitInfo",
                                                           "NotEnoughSkinChip",
                                                           "RedeemSelectGameTps",
                                                           "RedeemRepeatLimit",
                                                           "RedeemPrebookOtherStock",
                                                           "RedeemPrebookNoStock",
                                                           "RedeemPrebookTaskFinish",
                                                           "RedeemPrebookConvertOk",
                                                           "RedeemPrebookConvertNo",
                                                           "NotEnoughLastOrder"};
    // Valid indexes run from 0 to 43. So 44 returns "44", -1 returns "-1" and a large code such as
    // 1002201 returns "1002201". The size is cast to a signed type to keep the comparison signed
    // like the code itself.
    if (code < 0 || code >= static_cast<int32_t>(kNames.size())) return std::to_string(code);
    // Reached only with a code inside the table, so the cast to size_t cannot wrap a negative
    // value round to a huge index. The returned std::string is a copy that the caller owns.
    return kNames[static_cast<size_t>(code)];
}

}  // namespace UserLogin

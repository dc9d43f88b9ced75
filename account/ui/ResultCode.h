#pragma once
#include <cstdint>
#include <string>

namespace UserLogin {

// Outcomes the publisher layer reports to the player; a tip shows the member's name as a text key.
enum class ResultCode : int32_t {
    Ok,
    Error,
    Invalid,
    NotEnoughGold,
    NotEnoughCash,
    NotEnoughAmazonCard,
    NetworkError,
    UnderReview,
    NotEnough,
    NotEnoughWzDiamond,
    NotEnoughRedeemTask,
    NotEnoughTask1,
    NotEnoughTask2,
    NotEnoughPrefix,
    NotEnoughAd,
    NotEnoughDay,
    NotEnoughLevel,
    RedeemIsActivating,
    RedeemIsVerifying,
    RedeemIsProcessing,
    RedeemIsFinish,
    RedeemIsFailure,
    RedeemIsSubmitting,
    NotEnough777,
    TodayUsedUp,
    NotEnoughAbc,
    InCooldown,
    NotEnoughAnimal,
    NotEnoughBundleDollar,
    NotEnoughChip,
    RedeemIsNotAmazon,
    TargetNotReached,
    PleaseCheckTheFormat,
    ContinueTomorrowTps,
    WaitInfo,
    NotEnoughSkinChip,
    RedeemSelectGameTps,
    RedeemRepeatLimit,
    RedeemPrebookOtherStock,
    RedeemPrebookNoStock,
    RedeemPrebookTaskFinish,
    RedeemPrebookConvertOk,
    RedeemPrebookConvertNo,
    NotEnoughLastOrder,
};

// The member's name ("NotEnoughGold"); the number as text for a value outside the list.
std::string ResultCodeName(int32_t code);

}  // namespace UserLogin

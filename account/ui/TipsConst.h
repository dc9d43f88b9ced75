#pragma once

namespace UserLogin {

// Where the common package's big tip lives and where it starts on screen.
struct TipsConst {
    static constexpr const char* UiPkg = "Common";
    static constexpr const char* UiName = "新通用提示";
    static constexpr const char* TipsPath = "ui://Common/新通用提示";
    static constexpr float TipsHeightPercent = 0.5f;
};

}  // namespace UserLogin

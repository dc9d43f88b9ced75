/*
 * Turns SDK logging and test mode on from a configuration text the bridge supplies, or from code
 * through the setters. Init keeps the text and GetTest parses it again on each lookup, while a
 * setter changes its switch and passes the value to the bridge.
 */
#include "sdk/facade/SdkTest.h"

#include "framework/util/Util.h"
#include "sdk/bridge/Mgr.h"
#include "sdk/bridge/SdkLog.h"
#include "sdk/facade/SdkConst.h"
#include "sdk/facade/Util.h"

namespace sdk {
using bridge::Mgr;
using bridge::SdkLog;

void SdkTest::Init() {
    _testConfig = Mgr::GetString(SdkConst::TEST_CONFIG, 0, "");
    // A switch already on stays on and skips the lookup. With {"log":1}, "unitylog" is missing and
    // gives false, then 1 converts to true.
    NeedLog = NeedLog || GetTest<bool>("unitylog", false);
    NeedLog = NeedLog || GetTest<bool>("log", false);
    TestMode = TestMode || GetTest<bool>("TestMode", false);
    TestMode = TestMode || GetTest<bool>("testmode", false);
    if (NeedLog) {
        SdkLog::Log("testConfig--", *_testConfig, "NeedLog=" + bridge::TextForm::Of(NeedLog.load()),
                    "TestMode=" + bridge::TextForm::Of(TestMode.load()));
    }
    Util::IsLog = TestMode || NeedLog;
    // The SDK's test mode is the framework's too: its test buttons (the currency cycle) show with it.
    if (TestMode) ::Util::SetTestMode(true);
}

void SdkTest::SetUnityLog(bool isLog) {
    NeedLog = isLog;
    Mgr::Set(SdkConst::UNITY_LOG, 0, isLog, "", nullptr);
}

void SdkTest::SetTestMode(bool isTestMode) {
    TestMode = isTestMode;
    ::Util::SetTestMode(isTestMode);
    Mgr::Set(SdkConst::TEST_MODE, 0, isTestMode, "", nullptr);
}

}  // namespace sdk

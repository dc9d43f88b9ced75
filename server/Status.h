#pragma once
#include <string>

#include "server/ResultCodes.h"

namespace server {

// The result code and message an operation answers with; ok() is code 200.
struct Status {
    int code = ResultCodes::kOk;
    std::string message;

    bool ok() const { return code == ResultCodes::kOk; }
    static Status Fail(int code, std::string message) { return Status{code, std::move(message)}; }
};

}  // namespace server

#pragma once

namespace server {

// Why a statement failed, as far as the stores need to tell: a unique constraint answers "taken", a
// serialization failure or deadlock is run again, a lost connection is reconnected.
enum class SqlError {
    kNone,
    kUniqueViolation,
    kRetryable,
    kConnectionLost,
    kOther,
};

}  // namespace server

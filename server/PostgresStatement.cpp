/*
 * Gathers parameters as optional text, sends the statement on the first Next() and then walks the
 * rows of the result it holds. The Bind calls all store through Set, and the column readers all go
 * through Value, which looks at the current row. Parameters must be bound before the first Next(),
 * because later ones are not sent.
 */
#include "server/PostgresStatement.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

#include "server/PostgresConnection.h"

namespace server {

PostgresStatement::~PostgresStatement() {
    PQclear(result_);
}

void PostgresStatement::Set(int index, std::optional<std::string> value) {
    if (index < 1) return;
    // Binding $3 first leaves $1 and $2 as nullopt, the same value BindNull stores.
    if (params_.size() < static_cast<std::size_t>(index)) params_.resize(static_cast<std::size_t>(index));
    params_[static_cast<std::size_t>(index) - 1] = std::move(value);
}

SqlStatement& PostgresStatement::Bind(int index, std::int64_t value) {
    Set(index, std::to_string(value));
    return *this;
}

SqlStatement& PostgresStatement::Bind(int index, std::string_view value) {
    Set(index, std::string(value));
    return *this;
}

SqlStatement& PostgresStatement::Bind(int index, double value) {
    char text[32];
    // 17 significant digits bring any finite double back from text unchanged.
    std::snprintf(text, sizeof text, "%.17g", value);
    Set(index, std::string(text));
    return *this;
}

SqlStatement& PostgresStatement::BindNull(int index) {
    Set(index, std::nullopt);
    return *this;
}

bool PostgresStatement::Next() {
    if (!ok()) return false;
    if (!ran_) {
        // Set before the run, so a failed statement is not sent again.
        ran_ = true;
        result_ = connection_.Execute(sql_, params_, error_);
        if (!ok()) return false;
        rows_ = PQntuples(result_);
        const char* affected = PQcmdTuples(result_);
        // PQcmdTuples gives an empty string for commands that count no rows.
        changes_ = affected && *affected ? std::strtoll(affected, nullptr, 10) : 0;
    }
    // From -1, two rows give 0, 1, then false at 2.
    return ++row_ < rows_;
}

const char* PostgresStatement::Value(int column) const {
    if (!result_ || row_ < 0 || row_ >= rows_ || column >= PQnfields(result_)) return nullptr;
    if (PQgetisnull(result_, row_, column)) return nullptr;
    return PQgetvalue(result_, row_, column);
}

std::int64_t PostgresStatement::Int(int column) const {
    const char* value = Value(column);
    return value ? std::strtoll(value, nullptr, 10) : 0;
}

double PostgresStatement::Real(int column) const {
    const char* value = Value(column);
    return value ? std::strtod(value, nullptr) : 0.0;
}

std::string PostgresStatement::Text(int column) const {
    const char* value = Value(column);
    return value ? std::string(value) : std::string();
}

bool PostgresStatement::IsNull(int column) const {
    return Value(column) == nullptr;
}

}  // namespace server

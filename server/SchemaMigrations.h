#pragma once

#include "server/Database.h"

namespace server {

// The store's schema as numbered steps, applied in order at start and recorded in "schema_version", so a
// database of any earlier version is brought up to date and an up-to-date one is left alone. Instances
// starting together on one PostgreSQL database take turns (an advisory lock).
class SchemaMigrations {
  public:
    static constexpr int kLatest = 2;
    // False (logged) when a step fails; the database keeps the steps before it.
    static bool Apply(Database& db);
    // The version a database is at (0: none recorded).
    static int Version(SqlConnection& connection);
};

}  // namespace server

#pragma once

#include <string>
#include <vector>

#include <pqxx/connection>

// The database schema as numbered steps (server/migrations/NNNN_name.sql,
// built into the program). Each step runs once, in its own transaction, and is
// noted in schema_migrations; a lock keeps two processes from applying at once.
class Migrations {
public:
    struct Step {
        int number;
        std::string name;
        std::string sql;
    };

    // The steps in order.
    static const std::vector<Step>& all();
    // Applies the steps the database has not had; returns how many ran.
    static int apply(pqxx::connection& connection);
    // The highest step the database has had, 0 for none.
    static int applied(pqxx::connection& connection);
};

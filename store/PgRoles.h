#pragma once
// The two kinds of office staff on the database server, as group roles that login roles join:
// readers see the lists, editors also add, change, delete and import. The script that makes
// them is run once by the server's administrator, after kvrdesk has made its tables.

#include <QString>

namespace pgroles
{

inline constexpr auto readers = "kvrdesk_readers";
inline constexpr auto editors = "kvrdesk_editors";

// SQL for psql, run by a superuser (or a role that may create roles and owns the tables) in the
// office's database: makes both group roles unless they are there, and grants each what it
// needs on the tables and record-number sequences. Running it again changes nothing.
QString grantScript();

} // namespace pgroles

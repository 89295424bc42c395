#pragma once
// The program's tables on the server: made on an empty database, a database of a newer
// program refused, and the question whether this connection may write to them.

class PgConnection;

namespace pgschema
{
// The schema version this program writes; a database of a newer one is refused.
constexpr int version = 1;

// Makes the tables, the change trigger and the version mark on a database that has none of
// them, or checks the version mark of one that has. Runs inside the caller's transaction and
// holds a lock until it ends, so that two desks starting together on an empty database do not
// both create them. Throws StoreError, having written nothing, on a database it must not touch.
void setUp(PgConnection& conn);

// False for a role that may only read and for a server that only serves reading (a standby).
bool canWrite(PgConnection& conn);
} // namespace pgschema

#pragma once
// Every table of the store and its fields, in stored order. This is the one place that spells
// a table or field name: everything else names them through the enums below.

#include <QLatin1String>
#include <QString>
#include <span>

namespace schema
{

enum class Table { Extensions, OutsideLines, PhoneBook };

inline constexpr Table allTables[] = {Table::Extensions, Table::OutsideLines, Table::PhoneBook};

// The fields of the two directory tables (extensions and outside lines share them).
namespace directory
{
enum Field { Number, Name, Group, FieldCount };
} // namespace directory

// The fields of the phone book.
namespace phonebook
{
enum Field { Name, Phone1, Phone2, Address, Email, Note, FieldCount };
} // namespace phonebook

// The table's name in the store.
QLatin1String tableName(Table table);
// The table's field names, in stored order.
std::span<const QLatin1String> fieldNames(Table table);
inline int fieldCount(Table table)
{
    return int(fieldNames(table).size());
}

} // namespace schema

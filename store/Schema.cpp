/*
 * Maps each table to its stored name and field list. Both directory tables share one field array,
 * and the static asserts tie each array's length to its enum's FieldCount so the two cannot drift
 * apart.
 */
#include "store/Schema.h"

namespace schema
{

namespace
{
using namespace Qt::StringLiterals;

constexpr QLatin1String directoryFields[] = {"data_number"_L1, "data_name"_L1, "data_group"_L1};
constexpr QLatin1String phoneBookFields[] = {"name"_L1,    "phone1"_L1, "phone2"_L1,
                                             "address"_L1, "email"_L1,  "note"_L1};
static_assert(std::size(directoryFields) == directory::FieldCount);
static_assert(std::size(phoneBookFields) == phonebook::FieldCount);
} // namespace

QLatin1String tableName(Table table)
{
    switch (table) {
    case Table::Extensions:
        return "stations"_L1;
    case Table::OutsideLines:
        return "lines"_L1;
    case Table::PhoneBook:
        return "my_phone"_L1;
    }
    // Reached only for a Table value outside the three enumerators, which then gets an empty name.
    return {};
}

std::span<const QLatin1String> fieldNames(Table table)
{
    if (table == Table::PhoneBook)
        return phoneBookFields;
    return directoryFields;
}

} // namespace schema

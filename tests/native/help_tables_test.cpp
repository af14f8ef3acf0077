#include "dialogs/help_tables.h"

#include <gtest/gtest.h>

#include <vector>

static std::vector<uint32_t> Pairs(const uint32_t* table, size_t count) {
    return std::vector<uint32_t>(table, table + count);
}

TEST(HelpTables, SettingsDialogGivesEachControlItsNumberAndCloseItsOwn) {
    const std::vector<uint32_t> expected = {
        1000, 1000, 1001, 1001, 1002, 1002, 1003, 1003, 1004, 1004, 1005, 1005,
        1007, 1007, 1008, 1008, 1009, 1009, 1014, 1014, 1010, 1010, 1011, 1011,
        1012, 1012, 1013, 1013, 1200, 1200, 2,    1100, 0,    0,
    };
    EXPECT_EQ(expected, Pairs(kSettingsHelpTable, sizeof kSettingsHelpTable / 4));
}

TEST(HelpTables, KeySettingsDialogListsScopeLabelsAndEveryRowsControls) {
    const std::vector<uint32_t> ids = {
        1400, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1408, 1409, 1410, 1411, 1412,
        1500, 1501, 1502, 1503, 1510, 1511, 1512, 1513, 1520, 1521, 1522, 1523,
        1530, 1531, 1532, 1533, 1540, 1541, 1542, 1543, 1550, 1551, 1552, 1553,
        1560, 1561, 1562, 1563, 1570, 1571, 1572, 1573, 1580, 1581, 1582, 1583,
        1590, 1591, 1592, 1593, 1600, 1601, 1602, 1603, 1610, 1611, 1612, 1613,
    };
    std::vector<uint32_t> expected;
    for (uint32_t id : ids) expected.insert(expected.end(), {id, id});
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(expected, Pairs(kKeySettingsHelpTable, sizeof kKeySettingsHelpTable / 4));
}

#include "catalogue/model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace quorvane::catalogue {
namespace {

// Each category's table grows as settings are written: what was written must stay where it was,
// and an index not written yet must read as an empty setting.
TEST(SettingTables, SettingsStayPutAsTheTableGrows) {
    Catalogue c;
    c.categoryCount = 2;
    c.SizeSettingTables();
    Setting& first = c.At(1, 1);
    first.name = "Field of view";
    for (int j = 2; j <= kMaxSettingsPerCategory; ++j)
        c.At(1, j).name = "Setting " + std::to_string(j);
    EXPECT_EQ(&first, &c.At(1, 1));
    EXPECT_EQ(first.name, "Field of view");
    EXPECT_EQ(c.At(1, kMaxSettingsPerCategory).name, "Setting 99");

    const Catalogue& read = c;
    EXPECT_TRUE(read.At(0, 50).name.empty());
    EXPECT_EQ(read.At(0, 50).kind, SettingKind::None);
    EXPECT_FALSE(read.At(0, 50).IsChanged());
}

TEST(SettingTables, IndicesOutsideTheTablesThrow) {
    Catalogue c;
    c.categoryCount = 1;
    c.SizeSettingTables();
    const Catalogue& read = c;
    for (auto [category, index] :
         {std::pair{0, -1}, {0, kMaxSettingsPerCategory + 1}, {1, 1}, {-1, 1}}) {
        EXPECT_THROW(c.At(category, index), std::out_of_range) << category << ", " << index;
        EXPECT_THROW(read.At(category, index), std::out_of_range) << category << ", " << index;
    }
}

}  // namespace
}  // namespace quorvane::catalogue

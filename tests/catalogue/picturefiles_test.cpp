#include "catalogue/picturefiles.h"

#include <gtest/gtest.h>

namespace velkoran {
namespace {

TEST(PictureFiles, FormsThePathBelowPicsWithBackslashesAsSeparators) {
    EXPECT_EQ(picturePath("/opt/velkoran", "scout.bmp"), "/opt/velkoran/pics/scout.bmp");
    EXPECT_EQ(picturePath("/opt/velkoran", "sub\\scout.bmp"), "/opt/velkoran/pics/sub/scout.bmp");
    EXPECT_EQ(picturePath("/", "a\\b\\c.jpg"), "/pics/a/b/c.jpg");
    EXPECT_EQ(picturePath("/opt/v", "scout.bmp "), "/opt/v/pics/scout.bmp ");
}

} // namespace
} // namespace velkoran

#include "gdi/region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using lv::gdi::Region;

namespace {

Region rect(int l, int t, int r, int b) {
    return Region(RECT{l, t, r, b});
}

// Every pixel of the 0..20 square that the region holds, as a bitmap of rows.
std::vector<std::vector<bool>> pixels(const Region& region) {
    std::vector<std::vector<bool>> out(20, std::vector<bool>(20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            out[y][x] = region.contains(x, y);
        }
    }
    return out;
}

// Rectangles of a canonical region are sorted, disjoint and banded.
void expect_canonical(const Region& region) {
    const auto& rs = region.rects();
    for (std::size_t i = 0; i < rs.size(); ++i) {
        EXPECT_LT(rs[i].left, rs[i].right);
        EXPECT_LT(rs[i].top, rs[i].bottom);
        if (i == 0) {
            continue;
        }
        const RECT& p = rs[i - 1];
        if (p.top == rs[i].top) {
            EXPECT_EQ(p.bottom, rs[i].bottom);
            EXPECT_LT(p.right, rs[i].left); // touching spans would have been merged
        } else {
            EXPECT_LE(p.bottom, rs[i].top);
        }
    }
}

} // namespace

TEST(Region, SetOperationsMatchPixelLogic) {
    const Region a = rect(2, 2, 10, 10).united(rect(12, 4, 16, 14));
    const Region b = rect(6, 0, 14, 6).united(rect(0, 8, 4, 18));
    // Besides two shapes that cross: the pairs answered without a sweep (an empty side, a
    // rectangle round the other side, rectangles, sides apart).
    struct Pair {
        const char* name;
        Region first;
        Region second;
    };
    const Pair pairs[] = {
        {"shapes", a, b},
        {"rectangle round a shape", rect(0, 0, 20, 20), a},
        {"shape in a rectangle", a, rect(1, 1, 17, 15)},
        {"rectangles", rect(2, 2, 10, 10), rect(5, 6, 18, 12)},
        {"rectangles apart", rect(0, 0, 4, 4), rect(10, 10, 14, 14)},
        {"shapes apart", a, rect(0, 15, 8, 19).united(rect(17, 0, 19, 2))},
        {"empty first", Region(), a},
        {"empty second", a, Region()},
    };
    struct Operation {
        const char* name;
        Region (Region::*apply)(const Region&) const;
        bool (*rule)(bool, bool);
    };
    const Operation operations[] = {
        {"union", &Region::united, [](bool x, bool y) { return x || y; }},
        {"intersect", &Region::intersected, [](bool x, bool y) { return x && y; }},
        {"subtract", &Region::subtracted, [](bool x, bool y) { return x && !y; }},
        {"xor", &Region::xored, [](bool x, bool y) { return x != y; }},
    };
    for (const Pair& pair : pairs) {
        const auto pa = pixels(pair.first);
        const auto pb = pixels(pair.second);
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(pair.name) + ", " + operation.name);
            const Region result = (pair.first.*operation.apply)(pair.second);
            expect_canonical(result);
            const auto pr = pixels(result);
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) {
                    ASSERT_EQ(pr[y][x], operation.rule(pa[y][x], pb[y][x])) << x << "," << y;
                }
            }
        }
    }
}

TEST(Region, EqualSetsHaveEqualRectangles) {
    // The same L shape built two ways.
    Region one = rect(0, 0, 10, 5).united(rect(0, 5, 5, 10));
    Region two = rect(0, 0, 5, 10).united(rect(5, 0, 10, 5));
    EXPECT_TRUE(one == two);
    EXPECT_EQ(one.rects().size(), 2u);
    // Two halves of a rectangle merge back into one.
    EXPECT_TRUE(rect(0, 0, 4, 8).united(rect(4, 0, 10, 8)) == rect(0, 0, 10, 8));
    EXPECT_TRUE(rect(0, 0, 10, 3).united(rect(0, 3, 10, 8)).is_rect());
}

TEST(Region, EmptyAndBounds) {
    EXPECT_TRUE(rect(5, 5, 5, 10).empty());
    EXPECT_TRUE(rect(5, 5, 2, 10).empty());
    EXPECT_TRUE(rect(0, 0, 4, 4).intersected(rect(4, 0, 8, 4)).empty());
    EXPECT_TRUE(rect(0, 0, 4, 4).subtracted(rect(-1, -1, 5, 5)).empty());
    RECT b = rect(2, 3, 4, 5).united(rect(10, 1, 12, 2)).bounds();
    EXPECT_EQ(b.left, 2);
    EXPECT_EQ(b.top, 1);
    EXPECT_EQ(b.right, 12);
    EXPECT_EQ(b.bottom, 5);
    RECT none = Region().bounds();
    EXPECT_EQ(none.right - none.left, 0);
}

TEST(Region, OffsetContainsAndIntersects) {
    Region r = rect(0, 0, 4, 4).united(rect(6, 0, 8, 2));
    r.offset(10, 20);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(13, 23));
    EXPECT_FALSE(r.contains(14, 23)); // right and bottom edges are outside
    EXPECT_FALSE(r.contains(15, 20)); // the gap
    EXPECT_TRUE(r.contains(17, 21));
    EXPECT_TRUE(r.intersects(RECT{15, 20, 17, 22}));
    EXPECT_FALSE(r.intersects(RECT{14, 20, 16, 30}));
}

TEST(Region, FromOverlappingRectangles) {
    Region r = Region::from_rects(
        {RECT{0, 0, 10, 10}, RECT{5, 5, 15, 15}, RECT{0, 0, 10, 10}, RECT{3, 3, 3, 9}});
    expect_canonical(r);
    EXPECT_TRUE(r == rect(0, 0, 10, 10).united(rect(5, 5, 15, 15)));
}

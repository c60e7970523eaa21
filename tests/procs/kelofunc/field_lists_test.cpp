#include "procs/kelofunc/field_lists.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(FieldLists, EachFieldIsQualifiedByTheAliasInCapitals) {
    EXPECT_EQ(qualifiedFieldList("sifra,naziv,,cijena", "m.", "robprom", ","),
              "m.ROBPROM.sifra,m.ROBPROM.naziv,m.ROBPROM.cijena");
    EXPECT_EQ(qualifiedFieldList(";a;b;", "", "c1", ";"), "C1.a;C1.b");
    EXPECT_EQ(qualifiedFieldList("a,b", "", "c1", ""), "C1.a,C1.b");
    EXPECT_EQ(qualifiedFieldList("", "", "c1", ","), "");
}

} // namespace
} // namespace kelo

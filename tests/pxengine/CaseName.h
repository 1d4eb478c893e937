#pragma once

#include <gtest/gtest.h>

#include <string>

namespace pxtest {

// Names each case of a parameterised test after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

}  // namespace pxtest

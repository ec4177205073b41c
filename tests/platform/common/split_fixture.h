#pragma once
// Tests run on the worker count they are given, with the threshold at 0, so that even small
// jobs split into bands; both go back to their defaults afterwards.

#include <gtest/gtest.h>

#include "platform/common/workers.h"

namespace kst::test {

class SplitOnWorkers : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        setWorkerCount(GetParam());
        setWorkerThreshold(0);
    }
    void TearDown() override {
        setWorkerCount(0);
        setWorkerThreshold(DEFAULT_WORKER_THRESHOLD);
    }
};

}  // namespace kst::test

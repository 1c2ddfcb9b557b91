// A fixture whose tests share one off-screen context of Size x Size pixels:
// made once per suite, current before every test.
#pragma once

#include <gtest/gtest.h>

#include "snap/offscreen/offscreen_context.h"

template <int Size>
class EglTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { context_ = new OffscreenContext(Size, Size); }
  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
  }

  // A derived SetUp calls this first and stops on HasFatalFailure().
  void SetUp() override {
    ASSERT_TRUE(context_->ok()) << context_->error();
    ASSERT_TRUE(context_->MakeCurrent());
  }

  static OffscreenContext* context_;
};

template <int Size>
OffscreenContext* EglTest<Size>::context_ = nullptr;

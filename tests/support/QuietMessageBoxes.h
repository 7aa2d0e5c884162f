#pragma once
// Included once by a suite whose code shows message boxes: every box answers OK at once, so
// no modal loop waits for a user.
#include "platform/window/Dialog.h"
#include <gtest/gtest.h>

namespace {
class QuietMessageBoxes : public ::testing::Environment
{
public:
    void SetUp() override
    {
        AfxSetMessageBoxHandlerForTesting([](const CString&, UINT) { return IDOK; });
    }
};
const ::testing::Environment* const g_quietMessageBoxes =
    ::testing::AddGlobalTestEnvironment(new QuietMessageBoxes);
}

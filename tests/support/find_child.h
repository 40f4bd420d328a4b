// Finds a named control of a window; a missing one fails the test where it is looked up.
#pragma once
#include <QWidget>
#include <gtest/gtest.h>

namespace tessera::test {

template <typename T> T* Find(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

} // namespace tessera::test

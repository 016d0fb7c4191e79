// The test framework, for every test file.
#pragma once

#include <gtest/gtest.h>

// The test framework, for every test file.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Base layer: text, errors, formatting and parsing, time, files and documents.
#pragma once

#include "Common.hpp"
#include "StringView.hpp"
#include "String.hpp"
#include "Array.hpp"
#include "Optional.hpp"
#include "HashMap.hpp"
#include "Unicode.hpp"
#include "Format.hpp"
#include "Error.hpp"
#include "Parse.hpp"

// Base layer: text, errors, formatting and parsing, time, files and documents.
#pragma once

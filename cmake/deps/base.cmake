# engine/base: text, formatting, parsing, files and documents.
find_package(fmt REQUIRED)
find_package(double-conversion REQUIRED)
find_package(FastFloat REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(zstd REQUIRED)
find_package(CpuFeatures REQUIRED)
# The range draws of the random functions (Debian libabsl-dev).
find_package(absl REQUIRED)
list(APPEND MORVANE_PUBLIC_LIBS fmt::fmt Boost::headers absl::random_distributions)
list(APPEND MORVANE_PRIVATE_LIBS double-conversion::double-conversion FastFloat::fast_float
    zstd::libzstd_shared CpuFeatures::cpu_features)

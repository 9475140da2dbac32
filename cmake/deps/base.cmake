# engine/base: text, formatting, parsing, files and documents.
morvane_find_package(fmt libfmt-dev)
morvane_find_package(double-conversion libdouble-conversion-dev)
morvane_find_package(FastFloat libfast-float-dev)
morvane_find_package(Boost libboost1.81-dev 1.81)
morvane_find_package(zstd libzstd-dev)
morvane_find_package(CpuFeatures libcpu-features-dev)
# The range draws of the random functions.
morvane_find_package(absl libabsl-dev)
list(APPEND MORVANE_PUBLIC_LIBS fmt::fmt Boost::headers absl::random_distributions)
list(APPEND MORVANE_PRIVATE_LIBS double-conversion::double-conversion FastFloat::fast_float
    zstd::libzstd_shared CpuFeatures::cpu_features)

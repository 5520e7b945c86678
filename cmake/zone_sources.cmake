# What cctz is built from, pinned here and nowhere else: Debian's abseil
# source package, for the cctz library inside it, fetched into
# third_party/downloads/ (not tracked) by scripts/fetch-zone-sources.sh,
# once per version; the Linux and the Windows build share the download. The
# zone files are committed (src/zones/embedded_zones.cpp).
set(KELMORA_ABSEIL_SOURCE_VERSION "20220623.1-1+deb12u2")

set(KELMORA_ZONE_DOWNLOADS ${PROJECT_SOURCE_DIR}/third_party/downloads)
execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/fetch-zone-sources.sh
          ${KELMORA_ABSEIL_SOURCE_VERSION} ${KELMORA_ZONE_DOWNLOADS}
  RESULT_VARIABLE fetch_result)
if(NOT fetch_result EQUAL 0)
  message(FATAL_ERROR "Fetching abseil ${KELMORA_ABSEIL_SOURCE_VERSION} failed")
endif()

set(KELMORA_ABSEIL_DIR ${KELMORA_ZONE_DOWNLOADS}/abseil-${KELMORA_ABSEIL_SOURCE_VERSION})
# cctz's licence (Apache 2.0) goes with every package of the programs.
set(KELMORA_CCTZ_LICENSE ${KELMORA_ABSEIL_DIR}/LICENSE CACHE INTERNAL "The licence of cctz, shipped with the programs")

# cctz alone, with the abseil headers it includes, as a static library.
# Abseil's own warnings are not ours to fix.
set(cctz_dir ${KELMORA_ABSEIL_DIR}/absl/time/internal/cctz)
add_library(kelmora_cctz STATIC
  ${cctz_dir}/src/civil_time_detail.cc
  ${cctz_dir}/src/time_zone_fixed.cc
  ${cctz_dir}/src/time_zone_format.cc
  ${cctz_dir}/src/time_zone_if.cc
  ${cctz_dir}/src/time_zone_impl.cc
  ${cctz_dir}/src/time_zone_info.cc
  ${cctz_dir}/src/time_zone_libc.cc
  ${cctz_dir}/src/time_zone_lookup.cc
  ${cctz_dir}/src/time_zone_posix.cc
  ${cctz_dir}/src/zone_info_source.cc
)
add_library(kelmora::cctz ALIAS kelmora_cctz)
target_include_directories(kelmora_cctz SYSTEM PUBLIC ${KELMORA_ABSEIL_DIR})
target_compile_options(kelmora_cctz PRIVATE -w)

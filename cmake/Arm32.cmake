# Cross-builds for 32-bit ARM with Debian's armhf compiler and multiarch libraries; tools/arm32 uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The packer runs during the build, and the tests after it, under user-mode emulation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)

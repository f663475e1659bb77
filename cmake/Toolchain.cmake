set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Contraction stays off because rules compare floats that are rounded step by step.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CROSSCOMPILING)
    # The cross compiler links with its own binutils; the notes on a calling convention that changed years ago
    # concern no code of ours.
    add_compile_options(-Wno-psabi)
else()
    # Every segment starts on a page of its own: this linker may otherwise start the read-only-after-relocation
    # segment inside a page the loader has not mapped, and the binary then fails to start, by chance of its layout.
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

if(KESTROVA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The sanitizers' checks confuse g++ 12's reasoning about object sizes and first values, so there these stay
    # warnings; the optimised build keeps them errors.
    add_compile_options(-Wno-error=maybe-uninitialized -Wno-error=array-bounds -Wno-error=stringop-overflow
                        -Wno-error=stringop-overread -Wno-error=restrict -Wno-error=use-after-free)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Paths are made relative, so that every checkout shares one cache, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

# Lists the sources under the current folder, less those that match the regular expression given after the name.
function(find_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    if(ARGN)
        list(FILTER sources EXCLUDE REGEX "${ARGN}")
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

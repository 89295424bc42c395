#pragma once
// Defines a function of a library the program loads on first use (see LoadedLibrary) under the
// library's own name: the call goes to the library's function, or answers `fallback` (does
// nothing for a void function) when the library cannot be loaded. The header that declares the
// function must be included first, so that the two declarations are checked against each other.

#include "store/LoadedLibrary.h"

#define KVR_FORWARDED_FUNCTION(library, Result, name, fallback, params, args)                                \
    Result name params                                                                                       \
    {                                                                                                        \
        static const auto function = loadedFunction<decltype(&name)>(library, #name);                        \
        return function ? function args : fallback;                                                          \
    }

#define KVR_FORWARDED_VOID_FUNCTION(library, name, params, args)                                             \
    void name params                                                                                         \
    {                                                                                                        \
        static const auto function = loadedFunction<decltype(&name)>(library, #name);                        \
        if (function)                                                                                        \
            function args;                                                                                   \
    }

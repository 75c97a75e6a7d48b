// The donor of a set of precompiled headers: compiled only so that CMake builds the set with
// the flags of the targets that reuse it (see cmake/QorPrecompiled.cmake).

// The pieces of the C++ runtime that the shipped binaries take from here instead of from libstdc++. They
// are built without exceptions, but the library's own allocation, string and error paths throw, and
// linking those brings the unwinder, the exception classes and the terminate handler that demangles their
// names. Here every such path ends the process at once, as the uncaught exception would have.
#include <cstdlib>
#include <new>
#include <string>

// The strings the program uses, made here without exception paths instead of taken from the library.
template class std::basic_string<char>;

void* operator new(std::size_t size) {
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) std::abort();
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size != 0 ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size != 0 ? size : 1); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace std {
void __throw_bad_exception() { abort(); }
void __throw_bad_alloc() { abort(); }
void __throw_bad_array_new_length() { abort(); }
void __throw_bad_cast() { abort(); }
void __throw_bad_typeid() { abort(); }
void __throw_logic_error(const char*) { abort(); }
void __throw_domain_error(const char*) { abort(); }
void __throw_invalid_argument(const char*) { abort(); }
void __throw_length_error(const char*) { abort(); }
void __throw_out_of_range(const char*) { abort(); }
void __throw_out_of_range_fmt(const char*, ...) { abort(); }
void __throw_runtime_error(const char*) { abort(); }
void __throw_range_error(const char*) { abort(); }
void __throw_overflow_error(const char*) { abort(); }
void __throw_underflow_error(const char*) { abort(); }
void __throw_bad_function_call() { abort(); }
}  // namespace std

namespace __gnu_cxx {
// Reached only through std::terminate (a pure virtual call, say): no text to show, so no demangler.
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

extern "C" void __cxa_pure_virtual() { std::abort(); }

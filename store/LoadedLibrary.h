#pragma once
// A shared library that the program loads on its first use rather than at start: a start then
// pays nothing for the libraries that only some commands need (the database server's client,
// the spreadsheet and CSV libraries, the PDF rewriter). The program is not linked against such
// a library; a file of forwarding functions with the library's own names and signatures (or a
// plugin's entry point) calls into it through here.

#include <QString>

#include <mutex>

class LoadedLibrary
{
public:
    // fileName as the dynamic loader finds it ("libpq.so.5"), or an absolute path.
    explicit LoadedLibrary(QString fileName) : m_fileName(std::move(fileName)) {}
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    // The library stays loaded until the program ends.

    // Loads the library on the first call; false, with the loader's reason, when it cannot be.
    bool load(QString* why = nullptr);
    // A function of the library, loading the library first; null when either is missing.
    void* symbol(const char* name);
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
    std::once_flag m_once;
    void* m_handle = nullptr;
    QString m_error;
};

// A function of a loaded library as a pointer of the given type (the type of the declaration
// in the library's header, so that the two cannot differ).
template <typename Function> Function loadedFunction(LoadedLibrary& library, const char* name)
{
    return reinterpret_cast<Function>(library.symbol(name));
}

#pragma once
// How far a long import has come, told to whoever shows it, and how it is cancelled: the
// one told answers false and the import stops, having written nothing.

#include <QtGlobal>
#include <exception>
#include <functional>

namespace exchange
{

enum class ImportStage {
    Reading,  // the file's bytes (done and total in bytes)
    Checking, // the file read into records and judged (done and total in bytes of the file)
    Writing,  // the accepted records written (done and total in records)
};

// Called every so often with done of total; returns false to cancel. An empty one is never
// called.
using ImportProgress = std::function<bool(ImportStage stage, qint64 done, qint64 total)>;

// Thrown when the user cancelled: nothing was planned or written.
class ImportCancelled : public std::exception
{
public:
    const char* what() const noexcept override { return "import cancelled"; }
};

// Tells progress, throwing ImportCancelled when it answers false.
inline void reportProgress(const ImportProgress& progress, ImportStage stage, qint64 done, qint64 total)
{
    if (progress && !progress(stage, done, total))
        throw ImportCancelled();
}

} // namespace exchange

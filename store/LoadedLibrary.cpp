/*
 * Opens the file once with dlopen and keeps either the handle or the loader's message; symbol()
 * looks a name up only after a successful load.
 */
#include "store/LoadedLibrary.h"

#include <QFile>

#include <dlfcn.h>

bool LoadedLibrary::load(QString* why)
{
    std::call_once(m_once, [this] {
        // RTLD_NOW makes unresolved symbols fail here rather than during a later call.
        m_handle = dlopen(QFile::encodeName(m_fileName).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* error = dlerror();
            m_error =
                error ? QString::fromLocal8Bit(error) : QStringLiteral("%1 cannot be loaded").arg(m_fileName);
        }
    });
    if (!m_handle && why)
        *why = m_error;
    return m_handle != nullptr;
}

void* LoadedLibrary::symbol(const char* name)
{
    return load() ? dlsym(m_handle, name) : nullptr;
}

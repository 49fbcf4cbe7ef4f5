// SPDX-License-Identifier: MIT
#include "platform/system/program_arguments.h"

#include <algorithm>
#include <cstring>

namespace platform {

ProgramArguments::ProgramArguments(int argc, char** argv)
    : m_all(systemArguments(argc, argv))
    , m_argv(argv)
    , m_qtArgc(argc)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            m_qtArgc = i;
            break;
        }
    }
    m_qtPart.assign(argv, argv + m_qtArgc);
}

QStringList ProgramArguments::leftByQt() const
{
    // Qt removes what it takes from argv and keeps the rest in order, the
    // same strings: those still there are what it left.
    const auto left = m_argv;
    const auto end = m_argv + m_qtArgc;
    QStringList result;
    for (std::size_t i = 0; i < m_qtPart.size(); ++i) {
        if (std::find(left, end, m_qtPart[i]) != end && qsizetype(i) < m_all.size())
            result.append(m_all[qsizetype(i)]);
    }
    result.append(m_all.mid(qsizetype(m_qtPart.size())));
    return result;
}

} // namespace platform

/*
 * Starts a ProcessStart through QProcess. Paths are converted from native form, arguments and
 * variables are decoded as local 8-bit text, and the program is started detached.
 */
#include "platform/qt_processes.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quorvane::platform {

namespace {

// On Windows the wide native path is taken as it is; elsewhere its bytes are decoded as QFile
// decodes file names.
QString FromNative(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace

bool QtProcessStarter::Start(const ProcessStart& start) {
    QStringList arguments;
    for (const std::string& argument : start.arguments)
        arguments << QString::fromLocal8Bit(argument);
    QProcess process;
    process.setProgram(FromNative(start.program));
    process.setArguments(arguments);
    process.setWorkingDirectory(FromNative(start.workingFolder));
    // With no extra variables the child inherits the environment unchanged. Otherwise the whole
    // system environment is copied and the given names are added or replaced.
    if (!start.environment.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : start.environment)
            environment.insert(QString::fromLocal8Bit(name), QString::fromLocal8Bit(value));
        process.setProcessEnvironment(environment);
    }
    // Detached: the started program outlives this one and is never waited for.
    return process.startDetached();
}

}  // namespace quorvane::platform

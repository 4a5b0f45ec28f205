QLockFile removing(lockPath);
QFile comm(proc + QStringLiteral("comm"));
QFile other(lockPath);

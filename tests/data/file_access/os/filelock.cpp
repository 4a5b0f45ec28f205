QLockFile removing(lockPath);
QFile::remove(lockPath + QStringLiteral(".rmlock"));
QFile other(lockPath);

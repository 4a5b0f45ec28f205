// Base opens the files it hands out.
QFile file(path);

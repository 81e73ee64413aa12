// The program's entry: reads the command line and runs the program on the
// terminal.
int main() { return 0; }

// quorvel-batch: the program's operations without a screen.
int main() { return 2; }

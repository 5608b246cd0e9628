// Entry point; the application delegate comes with the engine's director.
int main() { return 0; }

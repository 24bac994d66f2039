// Entry point of the soccer agent.
int main() { return 0; }

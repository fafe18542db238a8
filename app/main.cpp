#include "WorkstationApp.h"

int main(int argc, char *argv[])
{
    return runWorkstation(argc, argv);
}

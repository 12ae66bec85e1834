"""Runs of driver steps that more than one check plays the same way."""

import subprocess

# The parcel van got into, driven to its next stop, and left at its rear doors.
VAN_TO_REAR_DOORS = """parcels van
wait 0.3
key F
check ride == Riding 8
check parcels == GoingToStop 2
wait 1
cruise 35 300 15
check parcels == AtStop 15
key F
check ride == OnFoot 8
parcels doors
check parcels == AtRearDoors 2
"""

# After the lumberjack's start, the tree he stands at felled by five blows.
FELL_TREE = """wait 3.2
lumberjack tree
wait 0.3
chop
chop
chop
chop
chop
"""

# The base character in the city, at the house's wardrobe with its screen open.
AT_THE_WARDROBE = """city
skin base
place CasaGuardaRoupa
wait 1
tap "TROCAR DE ROUPA"
wait 0.6
"""

# A delivery taken, collected and brought to its customer, then handed over and paid.
DELIVERY_WALK = ("city\ndelivery online\ncheck delivery == OfferAvailable 9.1\ndelivery accept\n"
                 "place \"Waypoint - Restaurante\"\nexpect \"confirme a RETIRADA\" 1\ndelivery collect\n"
                 "place \"Waypoint - Cliente\"\nexpect \"confirme a ENTREGA\" 1\n")
PAY = "delivery deliver\nexpect \"TRABALHO CONCLUÍDO\" 1\ncheck centavos > 47999\nwait 1\n"


class Game:
    """The driver fed line by line, so that the disk, or another game, can act between two of them."""

    def __init__(self, driver, data):
        self.process = subprocess.Popen([driver, "--data", str(data), "-"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.output = []

    def play(self, lines):
        """Runs the lines, and gives what the game printed meanwhile; fails if the game ended."""
        self.process.stdin.write(lines + "state\n")
        self.process.stdin.flush()
        printed = []
        for line in self.process.stdout:
            printed.append(line.rstrip("\n"))
            if line.startswith("{") and '"scene"' in line:
                self.output += printed
                return printed
        self.output += printed
        raise RuntimeError("the game ended:\n  " + "\n  ".join(printed[-15:]))

    def kill(self):
        """As the system kills it: no chance to tidy up."""
        self.process.kill()
        self.process.wait()

    def quit(self):
        self.process.stdin.close()
        self.process.wait()
        self.output += [line.rstrip("\n") for line in self.process.stdout]
        return self.process.returncode

"""Runs of driver steps that more than one check plays the same way."""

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

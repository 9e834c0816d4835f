"""Rules between fields that the cells would flag with a warning mark or
correct when shown; a description that breaks one is refused."""

from .numbering import BLOCK_ENDS, INDIVIDUAL, GROUP, MptPlan, word


def block_order(image, model):
    ends = list(image[BLOCK_ENDS:BLOCK_ENDS + 3])
    if ends != sorted(ends):
        return [("CL_NetFleet_SmallFleet", "the fleet block ends must not decrease")]
    return []


def channel_range(image, model):
    if word(image, 0x0EC0) > word(image, 0x0EC2):
        return [("CL_NetId_MaxCHNumber", "the highest channel is below the lowest")]
    return []


def own_fleets(image, model):
    """The last member of each own Mpt fleet must give an ident 2 to 8100, and
    the individual and group fleets must not overlap."""
    problems = []
    for name, base, last, first_two, first_three in (
            ("CL_Person_LastInd", 0x0DBA, 0x0DBE, 20, 200),
            ("CL_Person_LastGrp", 0x0DBC, 0x0DC0, 90, 900)):
        member = word(image, last)
        ident = word(image, base) + member - (first_two if member <= 99 else first_three)
        if not 2 <= ident <= 8100:
            problems.append((name, f"the last member gives the ident {ident}, outside 2 to 8100"))
    individual, group = MptPlan(image, INDIVIDUAL), MptPlan(image, GROUP)
    if individual.base_ind <= group.max_grp and group.base_grp <= individual.max_ind:
        problems.append(("CL_Person_FleetGrp", "the own group fleet overlaps the individual fleet"))
    return problems


RULES = (block_order, channel_range, own_fleets)


def check(image, model):
    """(field name, message) for every rule the image breaks."""
    return [problem for rule in RULES for problem in rule(image, model)]

"""The attribute picker's pictures (assets/art/PartMap): one trait on a plain body outline."""


def pictures():
    return []

#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
uniform float _Amount;
uniform vec3 _Luminance;
void main() {
  vec4 c = texture(_MainTex, vUV);
  float l = dot(c.rgb, _Luminance);
  fragColor = vec4(mix(c.rgb, vec3(l), clamp(_Amount, 0.0, 1.0)), c.a);
}
